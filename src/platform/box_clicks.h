#pragma once

namespace karvo::platform {

// A box shown on a press's way to its control (a field left as the press takes the focus) stands
// while the user lets the button go, and its release reaches no one. One rule for every such press,
// whichever window's control or frame it is on:
// - a press on a button, a check box or a child window's frame goes on as a whole click once the
//   box has gone, so that the control acts on it and is not left drawn pressed;
// - a press that must not act (DropPressUnderWay) is dropped, with its release if that comes later.

// Notes a box that comes up: while it stands, a press on its way waits under it. Every box, file
// dialog and modal window shown through the dialogs seam holds one.
class BoxOverPress {
public:
    BoxOverPress();
    ~BoxOverPress();
    BoxOverPress(const BoxOverPress&) = delete;
    BoxOverPress& operator=(const BoxOverPress&) = delete;

private:
    bool held_;
};

// The press on its way to a control now is not carried out: a field refused its text as the press
// took the focus from it, and the user stays in the field.
void DropPressUnderWay();

} // namespace karvo::platform
