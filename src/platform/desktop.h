#pragma once

#include <functional>
#include <string>

class QUrl;
class QWidget;
class QWindow;

namespace karvo::platform {

// Moves a top-level window to the middle of the primary screen's free area.
void CentreOnScreen(QWidget* window);

// Keeps a top-level window above `owner` wherever the user clicks, as a dialog stays above the
// window it belongs to: the window becomes a dialog-type window, transient for `owner`. It stays a
// window of its own, not a child of the owner's widget, so that disabling the owner while the
// window works for it does not disable the window too. Called before the window is first shown.
void KeepAbove(QWidget* window, QWindow* owner);

// Makes every widget draw its text in the face and size the windows' geometry was drawn for: a
// narrow sans serif of 8.25 points, with a CJK face for the Chinese texts. Printing keeps its own.
void UseWindowFont();

// Asks the desktop to show a page in the program it has for it. The busy cursor stands while the
// desktop is asked; `refused` runs as soon as the desktop answers that nothing could show the page.
// Some openers return only when the browser they started ends, so the cursor also goes when the
// program loses the activation to another program, and after `busyAtMostMs` in any case.
constexpr int DesktopBusyAtMostMs = 10000;
void OpenWithDesktop(const QUrl& url, std::function<void()> refused, int busyAtMostMs = DesktopBusyAtMostMs);

// The present date and time in the system's short date and long time forms (without the time
// zone), as printouts head their pages.
std::string LocalDateTimeText();

} // namespace karvo::platform
