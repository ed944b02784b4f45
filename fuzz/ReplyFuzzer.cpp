// The reply path: raw HTTP reply bytes arrive where the network's reply would,
// and go through the HTTP layer's checks, the endpoint's reply check, the
// decryption of "data" and the filling of records and paged lists, for one
// endpoint of the table below.
//
// Input: the first byte picks the endpoint (modulo the table's size); the rest
// is the HTTP reply (status line, headers, empty line, body) given to every
// request the call makes. Every call must complete exactly once.

#include <QByteArray>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "FakeNetworkManager.h"
#include "FuzzApp.h"
#include "FuzzEndpoints.h"
#include "core/net/BaseAPI.h"
#include "core/net/ServerSettings.h"

namespace {

FakeNetworkManager* g_network = nullptr;

void setUp() {
  FuzzApp::init();
  ServerSettings::shared().load(ServerSettings::sampleFile());
  ServerSettings::shared().setBaseURL(QStringLiteral("http://127.0.0.1:9"));
  g_network = new FakeNetworkManager;
  BaseAPI::sharedAPI().setManager(g_network);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setUp();
  if (qEnvironmentVariableIsSet("FL_FUZZ_LIST_ENDPOINTS")) {
    for (size_t i = 0; i < fuzzEndpoints().size(); ++i)
      std::printf("%zu %s\n", i, fuzzEndpoints()[i].name);
    std::exit(0);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const auto& table = fuzzEndpoints();
  const FuzzEndpoint& endpoint = table[data[0] % table.size()];
  g_network->setReplyBytes(
      QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1)));

  // Shared, so that a completion arriving after this input is still counted
  // (and reported by the next check) rather than writing to a dead frame.
  static auto completions = std::make_shared<int>(0);
  *completions = 0;
  endpoint.call([counter = completions] { ++*counter; });
  FuzzApp::spin([] { return *completions > 0; });
  // A second call would come on the next turn, which also deletes the reply.
  FuzzApp::spin([] { return false; }, 1);
  if (*completions != 1) {
    std::fprintf(stderr, "endpoint %s completed %d times\n", endpoint.name, *completions);
    std::abort();
  }
  return 0;
}
