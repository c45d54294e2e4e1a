#include "console/CellItem.h"

#include <string>

void CellItem::SetUpCell(std::int32_t id) {
    ID = id;
    if (engine::Text* text = IDtxt.get()) text->text = std::to_string(id);
}
