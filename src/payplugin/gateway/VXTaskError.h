#pragma once

#include <QString>

// A gateway call's outcome: 0 success; 1 no bound card; 2 payment or
// deduction failed; 3 trade status does not match; 4 still processing;
// 5 not enough money; -1 anything else (an unknown "resultCode", a transport
// failure, a reply that is not a JSON object).
struct VXTaskError {
  int errorCode = 0;
  QString errorInfo;  // the gateway's "resultMessage" or the failure's text
  // The request went out whole but no readable answer came back (the
  // connection closed, the time ran out, an HTTP error, an unreadable reply):
  // the gateway may have acted on it, so this is no verdict on what it asked.
  // False for the gateway's answers and for requests that never left.
  bool unanswered = false;
};
