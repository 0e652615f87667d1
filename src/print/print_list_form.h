#pragma once

#include "model/document.h"
#include "model/session.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QPrinter;
class QPushButton;

namespace karvo {

// The print dialog: the user ticks the report sections, may set up the printer, and prints.
// Every opening is a fresh window with every box unticked.
class PrintListForm : public QDialog {
    Q_OBJECT
public:
    PrintListForm(const Document& document, const Session& session, QPrinter& printer,
                  QWidget* parent = nullptr);

    // Shows a fresh dialog modal; returns when it has closed.
    static void Show(const Document& document, const Session& session, QPrinter& printer, QWidget* owner);

    QCheckBox* printItem(int k) const { return chkPrintItem_[static_cast<std::size_t>(k)]; }
    QPushButton* okButton() const { return cmdOK_; }

    // The failure box: the printer must be installed first.
    static void PrinterMissingBox(bool chinese, QWidget* parent);

private:
    void Load();
    void updateOk();
    void cmdSelectAll_Click();
    void cmdClearAll_Click();
    void cmdPrintSetup_Click();
    void PrintSelectedSections();
    void CmdHelp_Click();

    const Document& document_;
    const Session& session_;
    QPrinter& printer_;
    std::array<QCheckBox*, 8> chkPrintItem_{};
    QPushButton* cmdPrintSetup_ = nullptr;
    QPushButton* cmdClearAll_ = nullptr;
    QPushButton* cmdSelectAll_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    QPushButton* CmdHelp_ = nullptr;
};

} // namespace karvo
