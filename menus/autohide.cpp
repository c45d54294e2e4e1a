/*
 * Starts a timed wait whenever the object is enabled, then deactivates it.
 */
#include "menus/autohide.h"

#include "engine/GameObject.h"

void autohide::OnEnable() { StartCoroutine(HideLater()); }

engine::Coroutine autohide::HideLater() {
    co_await engine::WaitForSeconds(kSeconds);
    gameObject()->SetActive(false);
}
