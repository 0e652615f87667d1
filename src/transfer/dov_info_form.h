#pragma once

#include "model/document.h"
#include "model/session.h"
#include "model/test_mode_data.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>

class QLabel;
class QPushButton;

namespace karvo {

struct ModelBandText {
    QString model;
    QString band;
};

// The model name and band text of a ModelCode and BandCode pair.
ModelBandText GetModelBandText(std::uint8_t modelCode, std::uint8_t bandCode);

// The serial number shown from RadioInfo: positions 1-7, a blank, position 13, a blank, positions
// 17-24; always 18 characters. Bytes are Latin-1; control bytes show as blanks.
QString SerialNumberText(const std::array<std::uint8_t, RadioInfoLength>& radioInfo);

// The radio information window: model, band, serial number and version. It has no owner, so that
// the main window, which it disables while it is open, can be disabled without it; it stays above
// the main window all the same. Closing it in any way enables the main window again. It deletes
// itself when closed.
class DOVInfoForm : public QWidget {
    Q_OBJECT
public:
    static constexpr int WidthTw = 4845;
    static constexpr int HeightTw = 2760;

    // Builds its texts from the state of this moment (RadioInfo, ModelCode, BandCode, language).
    DOVInfoForm(const Session& session, const Document& document, const TestModeData& testMode,
                QWidget* mainWindow);
    ~DOVInfoForm() override;

    QLabel* lblModelType;
    QLabel* lblFrequency;
    QLabel* lblSerialNum;
    QLabel* lblVersion;
    QLabel* LabModel;
    QLabel* LabFreq;
    QLabel* LabSN;
    QLabel* LabVersion;
    QPushButton* cmdClose;
    QPushButton* cmdHelp;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Load();
    void cmdHelp_Click();
    void enableMainWindow();

    const Session& session_;
    const Document& document_;
    const TestModeData& testMode_;
    QPointer<QWidget> mainWindow_;
};

} // namespace karvo
