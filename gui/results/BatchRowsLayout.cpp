#include "BatchRowsLayout.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace {

// The width a layout gives a widget at least.
int least(const QWidget* w)
{
    if (!w) return 0;
    return w->minimumWidth() > 0 ? w->minimumWidth() : w->minimumSizeHint().width();
}

int widestLine(const QFontMetrics& metrics, const QString& text)
{
    int widest = 0;
    for (const QString& line : text.split('\n')) widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// Each line of `text` broken between words into lines no wider than
// `width` (a word wider than that stands alone).
QString wrapped(const QFontMetrics& metrics, const QString& text, int width)
{
    QStringList out;
    for (const QString& line : text.split('\n')) {
        QString current;
        for (const QString& word : line.split(' ')) {
            const QString longer = current.isEmpty() ? word : current + ' ' + word;
            if (!current.isEmpty() && metrics.horizontalAdvance(longer) > width) {
                out << current;
                current = word;
            } else {
                current = longer;
            }
        }
        out << current;
    }
    return out.join('\n');
}

} // namespace

BatchRowsLayout::BatchRowsLayout(QGridLayout* grid, const std::array<QLabel*, 5>& titles, QScrollArea* scroll,
                                 QAbstractButton* remarkBox)
    : QObject(grid), grid(grid), titles(titles), scroll(scroll), remarkBox(remarkBox),
      remarkText(remarkBox ? remarkBox->text() : QString())
{
    scroll->installEventFilter(this);
}

void BatchRowsLayout::addRow(const BatchRowParts& parts)
{
    rows.push_back(parts);
    fittedTo = QSize();
}

bool BatchRowsLayout::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == scroll && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) fit();
    return QObject::eventFilter(watched, event);
}

// The width the rows have in a view without a vertical scroll bar: the
// scroll area's, less the margins around the rows.
int BatchRowsLayout::available() const
{
    int width = scroll->width() - 2 * scroll->frameWidth();
    if (const QWidget* body = scroll->widget(); body && body->layout()) {
        const QMargins margins = body->layout()->contentsMargins();
        width -= margins.left() + margins.right();
    }
    return width;
}

// Whether the page's body, as it is arranged now, is short enough for the
// scroll area to show it without a vertical scroll bar (the scroll area's
// own rule: the body's least height at the view's width).
bool BatchRowsLayout::fitsInHeight() const
{
    QWidget* body = scroll->widget();
    if (!body || !body->layout()) return true;
    // The rows' new least size, not the one their place in the body kept.
    grid->parentWidget()->updateGeometry();
    body->layout()->invalidate();
    const QSize view(scroll->width() - 2 * scroll->frameWidth(), scroll->height() - 2 * scroll->frameWidth());
    int height = body->minimumSizeHint().height();
    if (body->layout()->hasHeightForWidth()) height = std::max(height, body->heightForWidth(view.width()));
    return height <= view.height();
}

int BatchRowsLayout::widthOf(Arrangement arrangement) const
{
    const int spacing = std::max(grid->horizontalSpacing(), 0);
    std::array<int, 3> fields{least(titles[1]), least(titles[2]), least(titles[3])};
    int leads = 0, units = 0, plots = 0;
    for (const BatchRowParts& row : rows) {
        fields[0] = std::max(fields[0], least(row.start));
        fields[1] = std::max(fields[1], least(row.stop));
        fields[2] = std::max(fields[2], least(row.step));
        leads = std::max(leads, least(row.lead));
        units = std::max(units, least(row.unit));
        plots = std::max(plots, least(row.plot));
    }
    const int span = fields[0] + fields[1] + fields[2] + 2 * spacing;
    const int indent = grid->columnMinimumWidth(0) > 0 ? grid->columnMinimumWidth(0) : 0;
    switch (arrangement) {
    case oneLine:
        return std::max(least(titles[0]), leads) + span + std::max(least(titles[4]), units) + plots + 4 * spacing;
    case unitBesideName: {
        const int last = std::max({least(titles[4]), units, plots});
        return std::max({indent + span + last + 2 * spacing, leads + last + spacing, least(titles[0])});
    }
    case unitBelow:
        return std::max({indent + span + plots + 2 * spacing, leads, indent + spacing + units, least(titles[0])});
    }
    return 0;
}

void BatchRowsLayout::fit()
{
    const int full = available();
    const QSize size = scroll->size();
    if (full <= 0 || size == fittedTo) return;
    fittedTo = size;
    // The indent of the fields under the names: as far as a check box's
    // text stands from its box.
    const QStyle* style = scroll->style();
    grid->setColumnMinimumWidth(0, style->pixelMetric(QStyle::PM_IndicatorWidth) +
                                       style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing));
    // The widest arrangement that fits beside a vertical scroll bar, or
    // that fits where none is shown and is short enough to need none.
    const int narrowed =
        full - style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll->verticalScrollBar());
    Arrangement chosen = unitBelow;
    for (Arrangement a : {oneLine, unitBesideName}) {
        const int needed = widthOf(a);
        if (needed <= narrowed) {
            chosen = a;
            break;
        }
        if (needed <= full) {
            if (current != a) arrange(a);
            if (fitsInHeight()) {
                chosen = a;
                break;
            }
        }
    }
    if (chosen != current) arrange(chosen);
    if (current == oneLine) grid->setColumnMinimumWidth(0, 0);
    wrapRemark(narrowed);
}

void BatchRowsLayout::arrange(Arrangement arrangement)
{
    current = arrangement;
    for (QLabel* title : titles) grid->removeWidget(title);
    for (const BatchRowParts& row : rows)
        for (QWidget* w : {row.lead, row.start, row.stop, row.step, row.unit, row.plot})
            if (w) grid->removeWidget(w);

    if (arrangement == oneLine) {
        for (int c = 0; c < 5; ++c) grid->addWidget(titles[c], 0, c, Qt::AlignBottom);
        titles[4]->show();
        int line = 1;
        for (const BatchRowParts& row : rows) {
            grid->addWidget(row.lead, line, 0);
            grid->addWidget(row.start, line, 1);
            grid->addWidget(row.stop, line, 2);
            grid->addWidget(row.step, line, 3);
            if (row.unit) grid->addWidget(row.unit, line, 4);
            grid->addWidget(row.plot, line, 5);
            ++line;
        }
        return;
    }

    // The name's title over the names, the others over their fields.
    grid->addWidget(titles[0], 0, 0, 1, 6);
    for (int c = 1; c < 5; ++c) grid->addWidget(titles[c], 1, c, Qt::AlignBottom);
    titles[4]->setVisible(arrangement == unitBesideName);
    int line = 2;
    for (const BatchRowParts& row : rows) {
        if (arrangement == unitBesideName) {
            grid->addWidget(row.lead, line, 0, 1, 4);
            if (row.unit) grid->addWidget(row.unit, line, 4, Qt::AlignLeft);
        } else {
            grid->addWidget(row.lead, line, 0, 1, 6);
        }
        ++line;
        grid->addWidget(row.start, line, 1);
        grid->addWidget(row.stop, line, 2);
        grid->addWidget(row.step, line, 3);
        grid->addWidget(row.plot, line, 4, Qt::AlignLeft);
        ++line;
        if (arrangement == unitBelow && row.unit) {
            grid->addWidget(row.unit, line, 1, 1, 5, Qt::AlignLeft);
            ++line;
        }
    }
}

void BatchRowsLayout::wrapRemark(int width)
{
    if (!remarkBox) return;
    const QFontMetrics metrics = remarkBox->fontMetrics();
    // What the box needs beside its text: the indicator and the spacing.
    const int beside = remarkBox->sizeHint().width() - widestLine(metrics, remarkBox->text());
    const QString text = wrapped(metrics, remarkText, width - beside);
    if (text != remarkBox->text()) remarkBox->setText(text);
}
