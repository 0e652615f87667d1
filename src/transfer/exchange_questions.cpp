#include "transfer/exchange_questions.h"

#include "link/link_exchange.h"
#include "platform/dialogs.h"

#include <QPointer>
#include <QWidget>

namespace karvo {

void AnswerWithMessageBoxes(LinkExchange& exchange, QWidget* parent) {
    QPointer<QWidget> owner(parent);
    QObject::connect(
        &exchange, &LinkExchange::question, &exchange,
        [&exchange, owner](const LinkQuestion& q) { exchange.answer(platform::ask(q.box, owner)); });
}

} // namespace karvo
