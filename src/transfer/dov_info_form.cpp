/*
 * Shows a read-only window of the radio's model, band, serial number and version. GetModelBandText
 * looks up the image's model and band codes in kBandRows. SerialNumberText builds the serial
 * number from chosen bytes of the test-mode radio info, and Load puts both into bordered value
 * labels beside right-aligned captions. The window is top-level with no parent, deletes itself
 * when closed, stays above the main window and is centred on the primary screen each time it is
 * shown. Closing it and destroying it both re-enable the main window.
 */
#include "transfer/dov_info_form.h"

#include "platform/desktop.h"
#include "platform/help_service.h"
#include "platform/text.h"
#include "platform/twips.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace karvo {

using platform::Twips;

namespace {

constexpr const char* ModelName = "KARVO";
constexpr const char* VersionText = "V1.01";
constexpr const char* OtherModelBand = "VHF: 136-174 MHz(K)";

// One row of the lookup: a model code, a band code and the text shown for that pair.
struct BandRow {
    std::uint8_t model;
    std::uint8_t band;
    const char* text;
};

// The texts are the radio's own, odd letters included.
constexpr BandRow kBandRows[] = {
    {0xF8, 0x01, "VHF: 136-174 MHz(M)"},   {0xF8, 0x21, "UHF: 450-490 MHz(M)"},
    {0xF8, 0x33, "UHF: 440-480 MHz(C)"},   {0xF8, 0x43, "UHF: 400-430 MHz(C2)"},
    {0xF8, 0x63, "UHF: 370-390 MHz(C5)"},  {0xF8, 0x53, "UHF: 350-370 MHz(C6)"},
    {0xF8, 0x83, "UHF: 490-512 MHz"},      {0xF9, 0x02, "VHF2: 136-150 MHz"},
    {0xF9, 0x03, "VHF2: 150-174 MHz"},     {0xF9, 0x21, "UHF2: 450-490 MHz(M)"},
    {0xF9, 0x33, "UH2F: 440-480 MHz(C)"},  {0xF9, 0x43, "UHF2: 400-430 MHz(C2)"},
    {0xF9, 0x63, "UHF2: 370-390 MHz(C5)"}, {0xF9, 0x53, "UHF2: 350-370 MHz(C6)"},
    {0xF9, 0x83, "UHF2: 490-512 MHz"},     {0xFC, 0x01, "VHF3: 136-174 MHz(M)"},
    {0xFC, 0x21, "UHF3: 450-490 MHz(M)"},  {0xFC, 0x33, "UHF3: 440-480 MHz(C)"},
    {0xFC, 0x43, "UHF3: 400-430 MHz(C2)"}, {0xFC, 0x63, "UHF: 370-390 MHz(C5)"},
    {0xFC, 0x53, "UHF3: 350-370 MHz(C6)"}, {0xFC, 0x73, "UHF3: 400-470 MHz(C7)"},
    {0xFC, 0x83, "UHF3: 490-512 MHz"},
};

// Only these three model codes have rows in kBandRows; any other code gets the fixed band text in
// GetModelBandText.
bool knownModel(std::uint8_t model) {
    return model == 0xF8 || model == 0xF9 || model == 0xFC;
}

// Serial number positions of RadioInfo.
constexpr int SerialFirstFrom = 1, SerialFirstTo = 7;
// The serial number takes bytes 1-7, byte 13 and bytes 17-24, leaving out bytes 0, 8-12 and 14-16,
// so radioInfo must hold at least 25 bytes.
constexpr int SerialMiddle = 13;
constexpr int SerialLastFrom = 17, SerialLastTo = 24;

QChar shownChar(std::uint8_t b) {
    // A label must never receive a NUL or another control character.
    if (b < 0x20 || (b >= 0x7F && b <= 0x9F))
        return QLatin1Char(' ');
    // Every other byte becomes the character with the same code point, which reads the byte as
    // Latin-1.
    return QChar(static_cast<char16_t>(b));
}

void place(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(Twips::toPx(left), Twips::toPx(top), Twips::toPx(width), Twips::toPx(height));
}

} // namespace

ModelBandText GetModelBandText(std::uint8_t modelCode, std::uint8_t bandCode) {
    // An unknown model gives the model name with the fixed band text, whatever the band code.
    if (!knownModel(modelCode))
        return {ModelName, OtherModelBand};
    for (const BandRow& row : kBandRows)
        if (row.model == modelCode && row.band == bandCode)
            return {ModelName, row.text};
    // A known model whose band code has no row gets a default ModelBandText, without even the
    // model name.
    return {};
}

// Seven bytes, a space, one byte, a space and eight bytes: since shownChar gives exactly one
// character per byte, the text is always 18 characters long.
QString SerialNumberText(const std::array<std::uint8_t, RadioInfoLength>& radioInfo) {
    QString text;
    for (int i = SerialFirstFrom; i <= SerialFirstTo; ++i)
        text += shownChar(radioInfo[static_cast<std::size_t>(i)]);
    text += QLatin1Char(' ');
    text += shownChar(radioInfo[SerialMiddle]);
    text += QLatin1Char(' ');
    for (int i = SerialLastFrom; i <= SerialLastTo; ++i)
        text += shownChar(radioInfo[static_cast<std::size_t>(i)]);
    return text;
}

// With no parent the form is a window of its own; mainWindow_ is kept only to stay above it and to
// re-enable it.
DOVInfoForm::DOVInfoForm(const Session& session, const Document& document, const TestModeData& testMode,
                         QWidget* mainWindow)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::WindowSystemMenuHint | Qt::CustomizeWindowHint),
      session_(session), document_(document), testMode_(testMode), mainWindow_(mainWindow) {
    setObjectName(QStringLiteral("DOVInfoForm"));
    // The form is deleted on close, so the destructor runs after every close, and mainWindow_ must
    // outlive the form.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(Twips::toPx(WidthTw), Twips::toPx(HeightTw));
    if (mainWindow)
        platform::KeepAbove(this, mainWindow->window()->windowHandle());

    // Bordered labels hold values and read from the left; plain ones are captions aligned right
    // against their values.
    auto label = [this](const char* name, bool bordered) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        if (bordered) {
            l->setFrameStyle(QFrame::Box | QFrame::Plain);
            l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        } else {
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        return l;
    };
    lblModelType = label("lblModelType", false);
    lblFrequency = label("lblFrequency", false);
    lblSerialNum = label("lblSerialNum", false);
    lblVersion = label("lblVersion", false);
    LabModel = label("LabModel", true);
    LabFreq = label("LabFreq", true);
    LabSN = label("LabSN", true);
    LabVersion = label("LabVersion", true);
    cmdClose = new QPushButton(this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdHelp = new QPushButton(this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));

    place(lblModelType, 75, 308, 1455, 195);
    place(lblFrequency, 75, 803, 1455, 195);
    place(lblSerialNum, 75, 1298, 1455, 195);
    place(lblVersion, 75, 1793, 1455, 195);
    place(LabModel, 1620, 240, 2970, 330);
    place(LabFreq, 1620, 735, 2970, 330);
    place(LabSN, 1620, 1230, 2970, 330);
    place(LabVersion, 1620, 1725, 2970, 330);
    place(cmdClose, 2340, 2196, 1020, 372);
    place(cmdHelp, 3636, 2196, 1020, 372);

    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdHelp, &QPushButton::clicked, this, &DOVInfoForm::cmdHelp_Click);

    Load();
}

DOVInfoForm::~DOVInfoForm() {
    // The destructor also re-enables the main window, which covers a deletion that never went
    // through closeEvent.
    enableMainWindow();
}

void DOVInfoForm::Load() {
    const bool chinese = session_.languageChinese;
    cmdHelp->hide();
    setWindowTitle(str(StringId::RadioInformation, chinese));
    lblModelType->setText(str(StringId::ModelType, chinese));
    lblFrequency->setText(str(StringId::RadioFrequency, chinese));
    lblSerialNum->setText(str(StringId::SerialNumber, chinese));
    lblVersion->setText(str(StringId::Version, chinese));
    cmdClose->setText(str(StringId::Close, chinese));
    cmdHelp->setText(str(StringId::Help, chinese));
    // The texts come from the image's codes when the window is built; Load runs only from the
    // constructor, so a later read shows only in a new window.
    const ModelBandText t = GetModelBandText(document_.image.modelCode(), document_.image.bandCode());
    LabModel->setText(t.model);
    LabFreq->setText(t.band);
    LabSN->setText(SerialNumberText(testMode_.radioInfo));
    LabVersion->setText(QLatin1String(VersionText));
}

void DOVInfoForm::cmdHelp_Click() {
    OpenHelpTopic(this, QStringLiteral("radioinfo"), session_.languageChinese);
}

void DOVInfoForm::enableMainWindow() {
    if (mainWindow_)
        mainWindow_->setEnabled(true);
}

void DOVInfoForm::closeEvent(QCloseEvent* event) {
    enableMainWindow();
    QWidget::closeEvent(event);
}

void DOVInfoForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Centring runs after the base show, on every show; with no primary screen the position is
    // left as it is.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

} // namespace karvo
