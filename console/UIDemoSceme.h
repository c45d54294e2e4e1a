// console/UIDemoSceme.h — the services demo screen: an advertisement panel, an analytics panel and
// a switch for the console.
//
// Both panels start hidden; OnClickAdsScene and OnClickAnalyticScene show one. OnShowHideGM flips
// `isShowGM` and has the start-up component show or hide the console's object to match.
#pragma once

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Weak.h"

class UIDemoSceme : public engine::MonoBehaviour {
public:
    engine::Weak<engine::GameObject> adsDemo;
    engine::Weak<engine::GameObject> analyticsDemo;
    bool isShowGM = false;

    void OnClickAdsScene();
    void OnClickAnalyticScene();
    void OnShowHideGM();

    void Start() override;
};
