#pragma once

#include "frame/workbench.h"
#include "model/document.h"
#include "model/session.h"
#include "model/test_mode_data.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;

namespace karvo {

class WindowMenu;

// One entry of the model list or of a range list, with the code OK writes for it.
struct ModelListEntry {
    const char* text;
    std::uint8_t code;
};

// The model dialog: the user picks a model type and a frequency range, the pair (ModelCode,
// BandCode) of the model and band table. OK writes the pair only after the warning that the
// frequencies will be cleared.
class ModelTypeForm : public QDialog {
    Q_OBJECT
public:
    ModelTypeForm(const Session& session, Document& document, QWidget* parent = nullptr);

    // The six model entries, by model position.
    static const std::vector<ModelListEntry>& ModelEntries();
    // The range entries of a model position (empty for a position outside 0-5).
    static const std::vector<ModelListEntry>& RangeEntries(int modelPosition);

    int openingModelPosition() const { return openingModel_; }
    int openingRangePosition() const { return openingRange_; }

    // Opens a help topic page; the Help button is hidden, so nothing reaches it from the user.
    std::function<void(const QString& topic)> openHelpTopic;

    QComboBox* cboModelType() const { return cboModelType_; }
    QComboBox* cboFreq() const { return cboFreq_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Load();
    void cboModelType_Click(int position);
    void cmdOK_Click();
    void cmdHelp_Click();

    const Session& session_;
    Document& document_;
    QLabel* lblModelType_;
    QComboBox* cboModelType_;
    QLabel* lblFreq_;
    QComboBox* cboFreq_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
    QPushButton* cmdHelp_;
    int openingModel_ = -1;
    int openingRange_ = -1;
};

// Model > Model Information: runs the model dialog, then, when the model or band changed, resets
// the image to the new model's defaults and rebuilds the channel table. Returns true when the
// codes changed.
bool OnModelType(Document& document, Session& session, TestModeData& testMode, WindowMenu& windows,
                 Workbench& bench, QWidget* parent = nullptr);

} // namespace karvo
