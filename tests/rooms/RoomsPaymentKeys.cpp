// The payment tests' key pairs, built into this binary from the one source
// the user-centre tests use.
#include "usercentre/PaymentTestKeys.cpp"
