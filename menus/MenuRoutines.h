// menus/MenuRoutines.h — a plain component that only runs routines for the home screen.
//
// Work that a scroll of the song list must not stop (the gift count-up, the own-song import) runs
// on one of these, not on ControllMenu: the list's scroll handler stops every routine of the home
// controller.
#pragma once

#include "engine/Behaviour.h"

class MenuRoutines : public engine::MonoBehaviour {};
