#pragma once

namespace karvo::platform {

// A click is a press and its release. A box shown while the button is down (a field left as the
// press takes the focus, or the control's own handling of the press) takes the mouse from every
// other window, and Qt forgets where the press went: a release while it stands reaches no one, and
// so does one after it. One rule for every such press, whichever control or window it is on:
// - a release that the box took ends the click on its control once the box has gone, so that the
//   control acts on it once and is not left drawn pressed; a list that the press opened keeps its
//   popup open, as after a short click;
// - a press still held when the box has gone goes on: its moves and its release reach its control;
// - a press that must not act (DropPressUnderWay) is dropped, with its release if that comes later.

// Notes a box that comes up: while it stands, a press under way waits under it. Every box, file
// dialog and modal window shown through the dialogs seam holds one.
class BoxOverPress {
public:
    BoxOverPress();
    ~BoxOverPress();
    BoxOverPress(const BoxOverPress&) = delete;
    BoxOverPress& operator=(const BoxOverPress&) = delete;

private:
    bool overPress_;
};

// The press on its way to a control now is not carried out: a field refused its text as the press
// took the focus from it, and the user stays in the field.
void DropPressUnderWay();

} // namespace karvo::platform
