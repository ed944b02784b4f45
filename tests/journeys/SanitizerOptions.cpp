// Chromium inside Qt WebEngine (the recharge journey shows the payment page) frees some of
// its own objects through a sized delete of another type, which
// AddressSanitizer reports as new-delete-type-mismatch inside
// libQt6WebEngineCore. That one check is off for this test binary only; every
// other check stays on. Read by the sanitizer runtime before main(); unused in
// builds without it.
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options() {
  return "new_delete_type_mismatch=0";
}
