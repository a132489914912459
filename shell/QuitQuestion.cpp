/*
 * Keeps at most one quit question per parent by looking it up under its node name: a second call
 * hides the one still open, and a call while an answered one is leaving does nothing.
 */
#include "shell/QuitQuestion.h"

#include "engine/base/Director.h"
#include "services/I18N.h"
#include "shell/ui/ConfirmationWindow.h"

namespace Tavrino {

void QuitQuestion::ask(engine::Node* parent) {
    if (!parent) return;
    if (auto* asking = dynamic_cast<ConfirmationWindow*>(parent->getChildByName(NODE_NAME))) {
        // One that was answered is on its way out and removes itself.
        if (!asking->isAnswered()) asking->hideScreen();
        return;
    }
    ConfirmationWindow* question = ConfirmationWindow::create();
    if (!question) return;
    question->setText(Loc::I18N::getInstance()[Loc::I18N::COMMON].get(TEXT_KEY));
    question->setSuccessHandler([] { engine::Director::getInstance().end(); });
    parent->addChild(question, Z_ORDER, NODE_NAME);
}

}  // namespace Tavrino
