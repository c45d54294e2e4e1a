// engine/ui/InputField.h — a single-line text box.
//
// A press on the field focuses it (it becomes the selected object); a press elsewhere, Return or
// Enter ends the edit (onEndEdit with the text), Escape ends it too and puts back the text it had
// when the edit began. While focused, typed text (Input::inputString) is appended and Backspace
// removes the last character (a whole UTF-8 sequence). Characters the content type does not
// allow, control characters and anything past characterLimit (in characters, 0 = no limit) are
// dropped. SetText applies the same rules, so the text always satisfies them. Every change
// invokes onValueChanged. textComponent shows the text (dots for Password), placeholder is
// enabled only while the text is empty.
#pragma once

#include "engine/Weak.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

#include <string>
#include <string_view>

namespace engine {

class Text;
class Graphic;

class InputField : public Selectable, public ISelectHandler, public IDeselectHandler {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Password };

    Weak<Text> textComponent;
    Weak<Graphic> placeholder;
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;
    bool readOnly = false;
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(std::string_view value);
    void SetTextWithoutNotify(std::string_view value);
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnSelect(PointerEventData& e) override;
    void OnDeselect(PointerEventData& e) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    std::string Filter(std::string_view current, std::string_view typed) const;
    void Assign(std::string value, bool notify);
    void EndEdit(bool restore);
    void UpdateLabel();

    std::string text_;
    std::string textAtFocus_;
    bool focused_ = false;
};

}  // namespace engine
