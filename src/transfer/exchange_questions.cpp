#include "transfer/exchange_questions.h"

#include "link/link_exchange.h"
#include "platform/dialogs.h"

#include <QPointer>
#include <QWidget>

namespace karvo {

void AnswerWithMessageBoxes(LinkExchange& exchange, QWidget* parent) {
    QPointer<QWidget> owner(parent);
    QObject::connect(&exchange, &LinkExchange::question, &exchange,
                     [asker = QPointer<LinkExchange>(&exchange), owner](const LinkQuestion& q) {
                         const platform::MsgButton answer = platform::ask(q.box, owner);
                         // The exchange may have gone with its window while the box stood.
                         if (asker)
                             asker->answer(answer);
                     });
}

} // namespace karvo
