// tests/support/HomeStandIn.h — the home screen as the floors below the menus see it: the next
// run's record and the hub it lends, current from creation until it goes, and nothing else.
//
//     auto* home = engine::GameObject::Create("MenuHub")->AddComponent<HomeStandIn>();
//     home->run.notes = {1.0f, 2.0f};      // RunSession::Current
//     home->hub.audioBG = music;           // MenuHub::Current
//
// Its hub's owner is the stand-in itself, so play hides and shows its object as it does the home
// screen's. ShowMessagesIn() gives the hub a one-line message pop-up.
#pragma once

#include <string>

#include "data/MenuHub.h"
#include "data/RunSession.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Weak.h"
#include "engine/ui/Text.h"

namespace gatebeat::test {

class HomeStandIn : public engine::MonoBehaviour {
public:
    RunSession run;
    MenuHub hub;

    HomeStandIn() {
        hub.owner = this;
        RunSession::Current = &run;
        MenuHub::Current = &hub;
    }
    ~HomeStandIn() override { Release(); }
    void OnDestroy() override { Release(); }

    // The hub's messages show `text` in `popup`, as the home screen's pop-up does.
    void ShowMessagesIn(engine::GameObject* popup, engine::Text* text) {
        hub.showMessage = [popup = engine::Weak<engine::GameObject>(popup),
                           text = engine::Weak<engine::Text>(text)](const std::string& message) {
            if (!popup) return;
            if (text) {
                text->text = message;
                text->richText = true;
            }
            popup->SetActive(true);
        };
    }

private:
    void Release() {
        if (RunSession::Current == &run) RunSession::Current = nullptr;
        if (MenuHub::Current == &hub) MenuHub::Current = nullptr;
    }
};

}  // namespace gatebeat::test
