/*
 * Hands out the keychain module, loaded once through AppModule and kept, or nullptr when built
 * without it.
 */
#include "platform/KeychainModule.h"

#include "platform/AppModule.h"

KeychainModule* KeychainModule::shared() {
#ifdef FL_KEYCHAIN_MODULE
  static KeychainModule* const module = static_cast<KeychainModule*>(
      AppModule::load(FL_KEYCHAIN_MODULE, "fl_keychain_module", "the keychain module"));
  return module;
#else
  return nullptr;
#endif
}
