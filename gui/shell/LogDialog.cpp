#include "LogDialog.h"

#include "FixedPitchFont.h"
#include "LibInterface.h"
#include "Prompter.h"
#include "SettingsStore.h"
#include "Version.h"

#include "util/BufferLogger.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

QTextEdit* newLogView(QTabWidget* tabs, const QString& title, const QFont& font)
{
    auto* page = new QWidget(tabs);
    auto* layout = new QVBoxLayout(page);
    auto* view = new QTextEdit(page);
    view->setReadOnly(true);
    view->setFont(font);
    // The log's tables keep one row to a line; a wide one scrolls sideways.
    view->setLineWrapMode(QTextEdit::NoWrap);
    layout->addWidget(view, 1);
    tabs->addTab(page, title);
    return view;
}

void showBuffer(QTextEdit* view, std::size_t size, const std::string& text)
{
    view->setPlainText(size != 0 ? QString::fromUtf8(text.data(), int(text.size())) : QString());
}

} // namespace

LogDialog::LogDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Zorvan Log"));
    setWindowIcon(QIcon(":/images/nozzle_s.gif"));

    SettingsStore store;
    store.beginGroup("LogWindow");
    resize(store.value("size", QSize(600, 600)).toSize());
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    const QPoint centred((desktop.width() - width()) / 2, (desktop.height() - height()) / 2 - 50);
    move(store.value("position", centred).toPoint());
    store.endGroup();
    setModal(false);

    auto* layout = new QVBoxLayout(this);
    auto* tabs = new QTabWidget(this);
    const QFont font = fixedPitchFont();
    infoText = newLogView(tabs, tr("Info"), font);
    infoText->setObjectName("info");
    warningsText = newLogView(tabs, tr("Warnings"), font);
    warningsText->setObjectName("warnings");
    errorsText = newLogView(tabs, tr("Errors"), font);
    errorsText->setObjectName("errors");
    layout->addWidget(tabs, 1);

    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(0);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch();
    const struct {
        const char* name;
        QString text;
        const char* slot;
    } rows[] = {{"refresh", tr("&Refresh"), SLOT(refreshLogText())},
                {"reset", tr("Reset"), SLOT(resetLogText())},
                {"print", tr("&Print"), SLOT(printLogText())},
                {"saveAs", tr("&Save As..."), SLOT(saveLogText())},
                {"close", tr("&Close"), SLOT(ok())}};
    for (const auto& row : rows) {
        if (buttons->count() > 1) buttons->addSpacing(5);
        auto* button = new QPushButton(row.text, this);
        button->setObjectName(row.name);
        buttons->addWidget(button);
        connect(button, SIGNAL(clicked()), this, row.slot);
    }
    findChild<QPushButton*>("refresh")->setDefault(true);
    layout->addLayout(buttons, 0);

    refreshLogText();
}

void LogDialog::refreshLogText()
{
    const util::BufferLogger* log = libInterface->logger;
    showBuffer(infoText, log->getInfoSize(), log->getInfo());
    showBuffer(warningsText, log->getWarnSize(), log->getWarn());
    showBuffer(errorsText, log->getErrorSize(), log->getError());
}

void LogDialog::resetLogText()
{
    util::BufferLogger* log = libInterface->logger;
    log->clearInfo();
    log->clearWarn();
    log->clearError();
    refreshLogText();
}

void LogDialog::printLogText()
{
    QPrinter printer(QPrinter::ScreenResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(tr("Print Zorvan Log"));
    if (prompter().exec(&dialog) != QDialog::Accepted) return;
    printer.setDocName(tr("Zorvan %1 %2 - Log").arg(tr("Version 2.3.2"), QString::fromUtf8(editionLabel)));
    QTextDocument document;
    document.setHtml(infoText->toHtml() + "<p>" + warningsText->toHtml() + "<p>" + errorsText->toHtml());
    document.print(&printer);
    if (printer.printerState() == QPrinter::Error)
        prompter().warning(this, tr("Zorvan Log"), tr("Could not print the log."));
}

void LogDialog::saveLogText()
{
    const QString fileName =
        prompter().saveFileName(this, tr("Save As..."), QString(), tr("Log files (*.log);;All files (*.*)"));
    if (fileName.isEmpty()) return;
    const QByteArray text =
        (infoText->toPlainText() + warningsText->toPlainText() + errorsText->toPlainText()).toUtf8();
    QSaveFile file(fileName);
    if (file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit()) return;
    prompter().warning(this, tr("Zorvan Log"),
                       tr("Could not save the log to %1:\n%2").arg(fileName, file.errorString()));
}

void LogDialog::ok()
{
    accept();
}

void LogDialog::closeEvent(QCloseEvent* event)
{
    SettingsStore store;
    store.beginGroup("LogWindow");
    store.setValue("size", size());
    store.setValue("position", pos());
    store.endGroup();
    event->accept();
}
