// TrayMenuCorner: placement of the tray menu against the taskbar. A taskbar
// pushed above the screen's top (top < 0) is a top, left or right bar; one
// that starts inside the screen lies along the bottom. The platform moves a
// menu that would leave the screen back inside it.
#include "app/MenuPlacement.h"

POINT TrayMenuCorner(const RECT* taskbar, const RECT& desktop) {
  RECT bar;
  if (taskbar != nullptr) {
    bar = *taskbar;
  } else {
    bar = RECT{desktop.left, desktop.bottom, desktop.right, desktop.bottom};
  }
  POINT corner{bar.right - 2, bar.top};
  if (bar.top < 0) {
    if (bar.bottom <= desktop.bottom) {
      corner.y = bar.bottom;
    } else {
      corner.y = desktop.bottom;
      corner.x = bar.left >= 0 ? bar.left : bar.right;
    }
  }
  return corner;
}
