#include "BatchStepField.h"

#include "NumberField.h"
#include "batch/Axis.h"

#include <QLineEdit>

#include <limits>

void bindStepField(QLineEdit* start, QLineEdit* stop, QLineEdit* step, bool withinSpan)
{
    auto* validator = const_cast<NumberValidator*>(dynamic_cast<const NumberValidator*>(step->validator()));
    if (!validator) return;
    start->setProperty("numberPart", NumberValidator::tr("start"));
    stop->setProperty("numberPart", NumberValidator::tr("stop"));
    step->setProperty("numberPart", NumberValidator::tr("step"));
    // A step of 0, or none, is taken as a tenth of the range: the field
    // says so, empty and on hover, so that eleven rows are no surprise.
    step->setPlaceholderText(NumberValidator::tr("auto"));
    step->setToolTip(NumberValidator::tr("A step of 0, or none, goes from start to stop in ten equal steps "
                                         "(11 values)."));
    const auto follow = [start, stop, step, validator, withinSpan] {
        constexpr double most = std::numeric_limits<double>::max();
        bool startRead = false, stopRead = false;
        const double from = start->text().trimmed().toDouble(&startRead);
        const double to = stop->text().trimmed().toDouble(&stopRead);
        // Any step while the ends are unread or equal: the page's check
        // tells what is wrong then.
        if (startRead && stopRead && to != from) {
            const batch::StepLimits steps = batch::stepLimits(from, to, withinSpan);
            validator->setRange(steps.low, steps.high, validator->decimals());
        } else {
            validator->setRange(-most, most, validator->decimals());
        }
        validator->mark(step);
    };
    QObject::connect(start, &QLineEdit::textChanged, validator, follow);
    QObject::connect(stop, &QLineEdit::textChanged, validator, follow);
    follow();
}
