// AboutDialogProc and AboutBoxOrigin: the About box's dialog procedure and
// where it goes. The box is moved while hidden, so it never shows at its
// template position first.
#include "app/AboutBox.h"

POINT AboutBoxOrigin(int width, int height, const RECT& desktop) {
  return POINT{desktop.left + (desktop.right - desktop.left - width) / 2,
               desktop.top + (desktop.bottom - desktop.top - height) / 2};
}

namespace {

INT_PTR OnInitDialog(HWND dialog) {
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
