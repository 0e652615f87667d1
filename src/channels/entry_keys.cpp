/*
 * Key helpers for the in-place line editors. A paste is filtered through PastedEntryText and cut
 * to the room left. A typed tone character passes through ToneEntryChar and the length limit. Keys
 * that edit or move, rather than type a character, are sorted out by TypesNoCharacter.
 */
#include "channels/entry_keys.h"

#include "frame/fields.h"
#include "model/channel_entry.h"
#include "platform/text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>

#include <algorithm>

namespace karvo {

// Returns true for any paste key, even when nothing fits. The room counts the selection as free
// because insert replaces it: a limit of 8 with "14650" holding "50" selected gives room 5.
bool PasteAsTyped(QLineEdit* box, const QKeyEvent* key, EntryKind kind, int maxChars) {
    if (!key->matches(QKeySequence::Paste))
        return false;
    const qsizetype kept = box->text().size() - box->selectedText().size();
    const auto room = static_cast<std::size_t>(std::max<qsizetype>(0, maxChars - kept));
    const std::string pasted = ss(QGuiApplication::clipboard()->text());
    const QString text = qs(PastedEntryText(pasted, kind == EntryKind::Tone, room));
    if (!text.isEmpty())
        box->insert(text);
    return true;
}

void TypeToneCharacter(QLineEdit* box, const QKeyEvent* key, int maxChars) {
    const QString t = key->text();
    // Only a single ASCII character is mapped; ToneEntryChar yielding 0 types nothing.
    if (t.size() != 1 || t.at(0).unicode() > 0x7F)
        return;
    const char c = ToneEntryChar(static_cast<char>(t.at(0).unicode()));
    if (c && (box->text().size() < maxChars || box->hasSelectedText()))
        box->insert(QString(QChar(c)));
}

// Ctrl alone marks a chord; Ctrl+Alt is not Ctrl alone and falls through to the character test.
bool TypesNoCharacter(const QKeyEvent* key) {
    if (IsEditingKey(key))
        return true;
    const QString t = key->text();
    const Qt::KeyboardModifiers chord = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    if (chord == Qt::ControlModifier)
        return true;
    // Backspace, Tab, Delete and the control-key chords (select all, copy, cut, undo) carry control
    // characters: they edit or move, they type nothing. Enter and Esc are the callers' own.
    const char16_t c = t.at(0).unicode();
    // Carriage return and Esc return false; Backspace (0x08) returns true.
    return (c < 0x20 || c == 0x7F) && c != u'\r' && c != 0x1B;
}

} // namespace karvo
