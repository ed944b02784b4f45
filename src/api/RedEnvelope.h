#pragma once

// What opening an ad's red envelope gave.
struct RedEnvelope {
  // The server answered, granting or refusing; false after a transport
  // failure, when the envelope may be tried again.
  bool answered = false;
  // "hongbaotype" of the reply's "data" (1 coins, 2 cash); 1 when the server
  // sends none.
  int kind = 1;
};
