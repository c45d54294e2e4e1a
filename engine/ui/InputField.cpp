/*
 * Turns keyboard input into filtered single-line text and keeps a label and a placeholder in step
 * with it. New text, typed or set from code, passes through Filter and then Assign, which stores
 * it, refreshes the label and can notify listeners. Focus and selection drive each other:
 * activating selects the object, while selection events start or end the edit, and focused_ keeps
 * that from looping.
 */
#include "engine/ui/InputField.h"

#include "engine/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Length of the UTF-8 sequence starting with `lead` (1 for stray continuation bytes).
std::size_t sequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

std::size_t countChars(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); i += sequenceLength(static_cast<unsigned char>(s[i]))) ++n;
    return n;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isAsciiAlnum(char c) { return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

// The current text is kept as it is and only counted, so the limit covers both parts: with a limit
// of 5, "abcd" plus "ef" gives "abcde". A rejected character is skipped and the rest still go in:
// an integer field turns "1-2" into "12", a decimal one turns "1.5.2" into "1.52".
std::string InputField::Filter(std::string_view current, std::string_view typed) const {
    std::string out(current);
    const std::string clean = SanitizeUtf8(typed);
    std::size_t chars = countChars(out);
    for (std::size_t i = 0; i < clean.size();) {
        const std::size_t len = sequenceLength(static_cast<unsigned char>(clean[i]));
        std::string_view ch(clean.data() + i, std::min(len, clean.size() - i));
        i += ch.size();
        if (characterLimit > 0 && chars >= static_cast<std::size_t>(characterLimit)) break;
        const char c = ch[0];
        if (ch.size() == 1 && (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)) continue;  // control
        bool ok = true;
        switch (contentType) {
            case ContentType::Standard:
            case ContentType::Password: break;
            case ContentType::IntegerNumber:
                ok = ch.size() == 1 && (isDigit(c) || (c == '-' && out.empty()));
                break;
            case ContentType::DecimalNumber:
                ok = ch.size() == 1 && (isDigit(c) || (c == '-' && out.empty()) ||
                                        (c == '.' && out.find('.') == std::string::npos));
                break;
            case ContentType::Alphanumeric: ok = ch.size() == 1 && isAsciiAlnum(c); break;
        }
        if (!ok) continue;
        out.append(ch);
        ++chars;
    }
    return out;
}

void InputField::SetText(std::string_view value) { Assign(Filter("", value), true); }
void InputField::SetTextWithoutNotify(std::string_view value) { Assign(Filter("", value), false); }

void InputField::Assign(std::string value, bool notify) {
    // An unchanged value fires no event, but the label is still refreshed because contentType or
    // textComponent may have changed since.
    if (value == text_) {
        UpdateLabel();
        return;
    }
    text_ = std::move(value);
    UpdateLabel();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::UpdateLabel() {
    if (Text* label = textComponent.get())
        label->text = contentType == ContentType::Password ? std::string(countChars(text_), '*') : text_;
    if (Graphic* ph = placeholder.get()) ph->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (focused_ || !IsInteractable() || readOnly) return;
    // Set before the selection call, so an OnSelect arriving from it finds the field focused and
    // returns at once.
    focused_ = true;
    selected_ = true;
    textAtFocus_ = text_;
    if (EventSystem::currentSelectedGameObject() != gameObject()) EventSystem::SetSelectedGameObject(gameObject());
}

void InputField::DeactivateInputField() { EndEdit(false); }

void InputField::EndEdit(bool restore) {
    if (!focused_) return;
    // Cleared first, so an OnDeselect raised while the selection is dropped returns early and
    // onEndEdit fires once per edit.
    focused_ = false;
    selected_ = false;
    if (restore) Assign(textAtFocus_, true);
    if (EventSystem::currentSelectedGameObject() == gameObject()) EventSystem::SetSelectedGameObject(nullptr);
    onEndEdit.Invoke(text_);
}

void InputField::OnSelect(PointerEventData&) { ActivateInputField(); }
void InputField::OnDeselect(PointerEventData&) { EndEdit(false); }
void InputField::OnEnable() { UpdateLabel(); }

void InputField::OnDisable() {
    Selectable::OnDisable();
    EndEdit(false);
}

void InputField::Update() {
    if (!focused_) return;
    if (Input::GetKeyDown(KeyCode::Escape)) {
        EndEdit(true);
        return;
    }
    std::string next = text_;
    if (Input::GetKeyDown(KeyCode::Backspace) && !next.empty()) {
        // Steps back over UTF-8 continuation bytes to the lead byte: in "aé" (61 C3 A9) cut goes
        // from 2 to 1, leaving "a".
        std::size_t cut = next.size() - 1;
        while (cut > 0 && (static_cast<unsigned char>(next[cut]) & 0xC0) == 0x80) --cut;
        next.erase(cut);
    }
    next = Filter(next, Input::inputString());
    Assign(std::move(next), true);
    // Checked last, so characters typed in the same frame as Return are part of the text onEndEdit
    // receives.
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) EndEdit(false);
}

}  // namespace engine
