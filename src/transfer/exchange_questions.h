#pragma once

class QWidget;

namespace karvo {

class LinkExchange;

// The owner's side of an exchange's questions: each one is shown as a message box over `parent`
// and the button chosen goes back to the exchange. Connect before the exchange starts.
void AnswerWithMessageBoxes(LinkExchange& exchange, QWidget* parent);

} // namespace karvo
