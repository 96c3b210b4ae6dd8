// Entry point of the Windows module. Nothing needs setting up when the module
// or a thread arrives (the per-thread encryption pointer is allocated on its
// first use), so loading only switches off the thread notifications.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/) {
  if (reason == DLL_PROCESS_ATTACH) ::DisableThreadLibraryCalls(instance);
  return TRUE;
}
