#include "Application.h"

#include "Prompter.h"

#include "util/LineEnd.h"
#include "util/Log.h"

#include <QCoreApplication>
#include <QProxyStyle>
#include <QStyleOptionGroupBox>

#include <exception>

namespace {

// Fusion gives a group box's title the width of its text's ink, which for
// Cyrillic ends short of the advance of its last letter ("Конвективный
// теплообмен" lost its "н"): the title takes the width its text advances by.
class GroupTitleStyle : public QProxyStyle {
public:
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget) const override
    {
        QRect r = QProxyStyle::subControlRect(control, option, sub, widget);
        const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        if (control != CC_GroupBox || sub != SC_GroupBoxLabel || !box || box->text.isEmpty()) return r;
        const QFontMetrics& fm = option->fontMetrics;
        const int short_ = fm.size(Qt::TextShowMnemonic, box->text).width() - fm.boundingRect(box->text).width();
        if (short_ <= 0) return r;
        if (box->textAlignment & Qt::AlignRight) r.setLeft(r.left() - short_);
        else r.setRight(r.right() + short_);
        return r;
    }
};

} // namespace

MyApplication::MyApplication(int& argc, char** argv) : QApplication(argc, argv) { setStyle(new GroupTitleStyle); }

bool MyApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        reportEscapedException(QString::fromUtf8(e.what()));
    } catch (...) {
        reportEscapedException(QString());
    }
    return false;
}

void MyApplication::reportEscapedException(const QString& text)
{
    const QString message = text.isEmpty()
        ? QCoreApplication::translate("MyApplication", "The operation failed with an unknown error.")
        : QCoreApplication::translate("MyApplication", "The operation failed:\n\n%1").arg(text);
    util::Log::error("ROOT", "Unhandled exception in event handler: " +
                                 (text.isEmpty() ? std::string("unknown error") : text.toStdString()) + util::EOL);
    // The box runs its own event loop; a failure inside it is only logged.
    if (reporting_) return;
    reporting_ = true;
    prompter().critical(nullptr, QStringLiteral("Zorvan"), message);
    reporting_ = false;
}
