/*
 * Builds and runs the modal dialog in which the user ticks which of eight report sections to
 * print. The constructor lays every widget out in twips, tags each with one help context and wires
 * the buttons; Load then fills all captions from the string table in the session's language and
 * leaves OK disabled until updateOk sees a ticked box. OK packs the ticks, the document's image
 * and path and the current date and time into a ReportRequest, prints it through a QPrinterSurface
 * on the caller's printer, reports any failure, and closes the dialog.
 */
#include "print/print_list_form.h"

#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/help_service.h"
#include "platform/qprinter_surface.h"
#include "platform/twips.h"
#include "print/config_report.h"
#include "resources/strings.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace karvo {

using platform::Twips;

namespace {

// The one way this file names a string-table text.
QString S(StringId chineseId, bool chinese) {
    return QString::fromStdString(Strings::get(chineseId, chinese));
}

constexpr int HelpContext = 2500;

struct BoxPlace {
    int top;
    StringId captionId;
};
// Box k ticks request.sections[k] in PrintSelectedSections, so the entries must stay in
// report-section order; the tops step by 394 twips from 360, the last by 396.
constexpr BoxPlace BoxPlaces[8] = {
    {360, StringId::WindowOptionalFeatures}, {754, StringId::WindowKeyAssignment},
    {1148, StringId::WindowScanInformation}, {1542, StringId::WindowDTMF},
    {1936, StringId::WindowFleetCall},       {2330, StringId::WindowTestFrequency},
    {2724, StringId::WindowEmbeddedMessage}, {3120, StringId::ChannelInformation}};
// Every box as wide as the FleetCall box, the room left of the buttons, so that no caption is cut
// in today's wider fonts.
constexpr int BoxWidth = 2295;

} // namespace

PrintListForm::PrintListForm(const Document& document, const Session& session, QPrinter& printer,
                             QWidget* parent)
    : QDialog(parent), document_(document), session_(session), printer_(printer) {
    setObjectName("frmPrintList");
    setWindowFlags(platform::FixedDialogFlags);
    setFixedSize(Twips::toPx(4485), Twips::toPx(4545));
    // Each box sits at left 330 and is 255 twips high; every toggle, whether by the user or by
    // Select All and Clear All, reruns updateOk.
    for (int k = 0; k < 8; ++k) {
        auto* box = new QCheckBox(this);
        box->setObjectName(QString("chkPrintItem%1").arg(k));
        Twips::place(box, 330, BoxPlaces[k].top, BoxWidth, 255);
        connect(box, &QCheckBox::toggled, this, &PrintListForm::updateOk);
        chkPrintItem_[static_cast<std::size_t>(k)] = box;
    }
    // Made after the boxes: the tab order is the order of creation, boxes 0-7 and then the buttons.
    cmdPrintSetup_ = new QPushButton(this);
    cmdClearAll_ = new QPushButton(this);
    cmdSelectAll_ = new QPushButton(this);
    cmdOK_ = new QPushButton(this);
    cmdCancel_ = new QPushButton(this);
    CmdHelp_ = new QPushButton(this);
    const std::pair<QPushButton*, const char*> buttons[] = {
        {cmdPrintSetup_, "cmdPrintSetup"}, {cmdClearAll_, "cmdClearAll"},
        {cmdSelectAll_, "cmdSelectAll"},   {cmdOK_, "cmdOK"},
        {cmdCancel_, "cmdCancel"},         {CmdHelp_, "CmdHelp"}};
    // Six buttons in one column at left 2650, each 370 high with 420 between tops: 1900, 2320,
    // 2740, 3160, 3580 and 4000, so the last ends at 4370, inside the 4545-high dialog.
    int top = 1900;
    for (const auto& [button, name] : buttons) {
        button->setObjectName(name);
        // No button becomes the default for Enter just by taking focus.
        button->setAutoDefault(false);
        Twips::place(button, 2650, top, 1680, 370);
        top += 420;
    }
    // Runs after every child exists, so each box and button, and the dialog itself, carries the
    // same help context.
    for (QWidget* w : findChildren<QWidget*>())
        w->setProperty("helpContext", HelpContext);
    setProperty("helpContext", HelpContext);

    connect(cmdSelectAll_, &QPushButton::clicked, this, &PrintListForm::cmdSelectAll_Click);
    connect(cmdClearAll_, &QPushButton::clicked, this, &PrintListForm::cmdClearAll_Click);
    connect(cmdPrintSetup_, &QPushButton::clicked, this, &PrintListForm::cmdPrintSetup_Click);
    connect(cmdOK_, &QPushButton::clicked, this, &PrintListForm::PrintSelectedSections);
    // The Cancel button is the one Esc presses; QDialog's Esc and the close box reject as it does.
    connect(cmdCancel_, &QPushButton::clicked, this, &PrintListForm::reject);
    connect(CmdHelp_, &QPushButton::clicked, this, &PrintListForm::CmdHelp_Click);

    // Load comes last because it sets the texts of the widgets made above and disables OK.
    Load();
}

void PrintListForm::Show(const Document& document, const Session& session, QPrinter& printer,
                         QWidget* owner) {
    PrintListForm form(document, session, printer, owner);
    platform::execDialog(form);
}

void PrintListForm::Load() {
    const bool zh = session_.languageChinese;
    // The Help button is made and wired but hidden here, so the dialog opens without it.
    CmdHelp_->hide();
    setWindowIcon(QGuiApplication::windowIcon());
    setWindowTitle(S(StringId::PrintOutList, zh));
    for (int k = 0; k < 8; ++k)
        printItem(k)->setText(S(BoxPlaces[k].captionId, zh));
    cmdPrintSetup_->setText(S(StringId::MenuPrintSetup, zh));
    cmdClearAll_->setText(S(StringId::MenuClearAll, zh));
    cmdSelectAll_->setText(S(StringId::MenuSelectAll, zh));
    cmdOK_->setText(S(StringId::OK, zh));
    cmdCancel_->setText(S(StringId::Cancel, zh));
    CmdHelp_->setText(S(StringId::Help, zh));
    // OK starts disabled; from here on updateOk turns it on and off.
    cmdOK_->setEnabled(false);
    platform::CentreOnScreen(this);
}

// OK is enabled while at least one of the eight boxes is ticked, e.g. ticking only DTMF enables it
// and unticking it again disables it.
void PrintListForm::updateOk() {
    bool any = false;
    for (const QCheckBox* box : chkPrintItem_)
        any = any || box->isChecked();
    cmdOK_->setEnabled(any);
}

// setChecked emits toggled only for boxes whose state changes, which is enough for updateOk to
// follow.
void PrintListForm::cmdSelectAll_Click() {
    for (QCheckBox* box : chkPrintItem_)
        box->setChecked(true);
}

void PrintListForm::cmdClearAll_Click() {
    for (QCheckBox* box : chkPrintItem_)
        box->setChecked(false);
}

void PrintListForm::cmdPrintSetup_Click() {
    // The dialog writes the chosen printer and paper into printer_ itself, the same printer the
    // print run uses, so its result needs no reading here.
    QPrintDialog setup(&printer_, this);
    setup.setObjectName("dlgPrint");
    // The setup form: which printer (or a PDF file) and its paper, no page range.
    setup.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    platform::execDialog(setup);
}

void PrintListForm::PrintSelectedSections() {
    ReportRequest request;
    request.image = &document_.image;
    request.filePath = document_.filePath;
    request.chinese = session_.languageChinese;
    // The date and time are read once here, so the whole run carries one time stamp.
    request.dateTime = platform::LocalDateTimeText();
    for (int k = 0; k < 8; ++k)
        request.sections[static_cast<std::size_t>(k)] = printItem(k)->isChecked();

    platform::QPrinterSurface surface(printer_, session_.languageChinese);
    // When begin fails nothing was printed, so only the missing-printer box shows.
    if (!surface.begin()) {
        PrinterMissingBox(session_.languageChinese, this);
    } else if (const auto failure = RunConfigurationReport(surface, request)) {
        platform::MsgSpec box;
        box.text = QString::fromStdString(*failure);
        box.title = S(StringId::PrintOutList, session_.languageChinese);
        box.icon = platform::MsgIcon::Exclamation;
        platform::ask(box, this);
    }
    // The dialog closes after every attempt: printed, failed or with no printer.
    accept();
}

// Static, so it can be shown without an open dialog and with any parent.
void PrintListForm::PrinterMissingBox(bool chinese, QWidget* parent) {
    platform::MsgSpec box;
    box.title = S(StringId::PrintOutList, chinese);
    box.icon = platform::MsgIcon::Exclamation;
    box.text = S(StringId::PrinterMissing, chinese);
    platform::ask(box, parent);
}

void PrintListForm::CmdHelp_Click() {
    platform::help().openTopic(session_.languageChinese, QStringLiteral("print"));
}

} // namespace karvo
