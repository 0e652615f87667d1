#pragma once

class QKeyEvent;
class QLineEdit;

namespace karvo {

// The keys of the channel windows' frequency boxes and tone lists, shared by the table's in-place
// editors and the channel editor so that both take the same characters, typed or pasted.
enum class EntryKind { Frequency, Tone };

// A paste key (Ctrl+V, Shift+Insert): the clipboard's text goes in as the keys would type it, only
// the characters the box takes and no more than fit in `maxChars` once the selection is replaced.
// True when the key was a paste (it is then consumed).
bool PasteAsTyped(QLineEdit* box, const QKeyEvent* key, EntryKind kind, int maxChars);

// A typed character of a tone list: inserted as its capital when the list takes it and there is
// room; dropped otherwise. The key is always consumed.
void TypeToneCharacter(QLineEdit* box, const QKeyEvent* key, int maxChars);

// A key that types no character: Backspace, Delete, Tab, the caret keys, the control-key chords.
// Enter and Esc are not among them.
bool TypesNoCharacter(const QKeyEvent* key);

} // namespace karvo
