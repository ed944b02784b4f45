/*
 * Keeps one process-wide side-menu pointer, cleared when that menu is destroyed.
 */
#include "core/ui/FLSideMenu.h"

namespace {
FLSideMenu* g_current = nullptr;
}

FLSideMenu::~FLSideMenu() {
  if (g_current == this) g_current = nullptr;
}

FLSideMenu* FLSideMenu::current() {
  return g_current;
}

void FLSideMenu::setCurrent(FLSideMenu* menu) {
  g_current = menu;
}
