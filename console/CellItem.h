// console/CellItem.h — one numbered cell of a test list.
#pragma once

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Weak.h"
#include "engine/ui/Text.h"

class CellItem : public engine::MonoBehaviour {
public:
    engine::Weak<engine::Text> IDtxt;
    std::int32_t ID = 0;

    // Takes the number and shows it.
    void SetUpCell(std::int32_t id);
};
