#pragma once

#include <QCursor>
#include <QWidget>

// The wait cursor on a window for a scope; the window's own cursor comes
// back however the scope ends.
class WaitCursor {
public:
    explicit WaitCursor(QWidget* window) : window_(window), remembered_(window->cursor())
    {
        window_->setCursor(Qt::WaitCursor);
    }
    ~WaitCursor() { window_->setCursor(remembered_); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    QWidget* window_;
    QCursor remembered_;
};
