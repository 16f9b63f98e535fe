// AboutDialogProc, AboutBoxOrigin and LoadThemedControls: the About box's
// dialog procedure, where it goes, and its themed controls. The box is
// moved while hidden, so it never shows at its template position first.
// Its icon is the image made for the large-icon size of the system's DPI,
// which the box loads itself, keeps in its own window and destroys.
#include "app/AboutBox.h"

#include <commctrl.h>

#include "resources/ResourceIds.h"

void LoadThemedControls() {
  // Through the manifest's activation context this is version 6; it stays
  // loaded for the life of the process.
  HMODULE controls = LoadLibraryA("comctl32.dll");
  if (controls == nullptr) return;
  using InitFn = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
  auto init = reinterpret_cast<InitFn>(
      reinterpret_cast<void*>(GetProcAddress(controls, "InitCommonControlsEx")));
  INITCOMMONCONTROLSEX standard{sizeof standard, ICC_STANDARD_CLASSES};
  if (init != nullptr) init(&standard);
}

POINT AboutBoxOrigin(int width, int height, const RECT& desktop) {
  return POINT{desktop.left + (desktop.right - desktop.left - width) / 2,
               desktop.top + (desktop.bottom - desktop.top - height) / 2};
}

HICON LoadLargeIcon(HINSTANCE instance) {
  return static_cast<HICON>(LoadImageA(instance, MAKEINTRESOURCEA(IDI_PLAYER), IMAGE_ICON,
                                       GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON),
                                       LR_DEFAULTCOLOR));
}

namespace {

// The template's icon control takes whichever image the platform picks
// (the first of the group, on some versions); this one is made for the size.
// The box keeps it in its own user slot (DWLP_USER), until it is destroyed.
void SetBoxIcon(HWND dialog) {
  auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(dialog, GWLP_HINSTANCE));
  HICON icon = LoadLargeIcon(instance);
  if (icon == nullptr) return;
  SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(icon));
  SendDlgItemMessageA(dialog, IDC_ABOUT_ICON, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
}

INT_PTR OnDestroy(HWND dialog) {
  auto icon = reinterpret_cast<HICON>(SetWindowLongPtrA(dialog, DWLP_USER, 0));
  if (icon) DestroyIcon(icon);
  return 0;
}

INT_PTR OnInitDialog(HWND dialog) {
  SetBoxIcon(dialog);
  ShowWindow(dialog, SW_HIDE);
  RECT box;
  GetWindowRect(dialog, &box);
  RECT desktop;
  GetWindowRect(GetDesktopWindow(), &desktop);
  POINT origin = AboutBoxOrigin(box.right - box.left, box.bottom - box.top, desktop);
  SetWindowPos(dialog, HWND_TOPMOST, origin.x, origin.y, 0, 0, SWP_NOSIZE);
  ShowWindow(dialog, SW_SHOW);
  return 1;  // the platform then focuses the OK button, the first tab stop
}

}  // namespace

INT_PTR CALLBACK AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      return OnInitDialog(dialog);
    case WM_DESTROY:
      return OnDestroy(dialog);
    case WM_COMMAND:
      // Enter arrives as IDOK; Escape and the close box arrive as IDCANCEL.
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, 1);
        return 1;
      }
      return 0;
    default:
      return 0;
  }
}
