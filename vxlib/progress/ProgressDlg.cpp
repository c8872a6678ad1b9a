#include "vxlib/progress/ProgressDlg.h"

#include <QWidget>
#include <limits>

// First cut: stores values only; the window follows.

TProgressDlg::TProgressDlg(QObject *owner) : QObject(owner) {}
TProgressDlg::~TProgressDlg() = default;

void TProgressDlg::Show(QWidget *parentForm, bool resetPos)
{
    m_parentForm = parentForm;
    m_visible = true;
    FCancel = false;
    if (resetPos) m_mainPosition = m_subPosition = m_sub2Position = 0;
}

void TProgressDlg::ShowOverMain(bool resetPos) { Show(m_mainWindow, resetPos); }

void TProgressDlg::Close()
{
    m_visible = false;
}

void TProgressDlg::HideTempBegin() { m_hideTemp = true; }
void TProgressDlg::HideTempEnd() { m_hideTemp = false; }

void TProgressDlg::MainCaption(const QString &c) { m_mainCaption = c; }
void TProgressDlg::SubCaption(const QString &c) { m_subCaption = c; }
void TProgressDlg::Sub2Caption(const QString &c) { m_sub2Caption = c; }
void TProgressDlg::OpCaption(const QString &c) { m_opCaption = c; }

static std::int64_t clampMax(std::int64_t max, bool &isInt64)
{
    isInt64 = max > std::numeric_limits<std::int32_t>::max();
    return isInt64 ? std::numeric_limits<std::int32_t>::max() : static_cast<std::int32_t>(max);
}

void TProgressDlg::MainMax(std::int64_t max) { m_mainPosition = 0; m_mainMax = clampMax(max, m_mainIsInt64); }
void TProgressDlg::SubMax(std::int64_t max) { m_subPosition = 0; m_subMax = clampMax(max, m_subIsInt64); }
void TProgressDlg::Sub2Max(std::int64_t max) { m_sub2Position = 0; m_sub2Max = clampMax(max, m_sub2IsInt64); }

void TProgressDlg::MainPosition(std::int64_t p) { m_mainPosition = p; }
void TProgressDlg::SubPosition(std::int64_t p) { m_subPosition = p; }
void TProgressDlg::Sub2Position(std::int64_t p) { m_sub2Position = p; }

void TProgressDlg::MainNext() { ++m_mainPosition; }
void TProgressDlg::SubNext() { ++m_subPosition; }
void TProgressDlg::Sub2Next() { ++m_sub2Position; }

void TProgressDlg::InitBars(std::int64_t a, std::int64_t b, std::int64_t c)
{
    MainMax(a);
    SubMax(b);
    Sub2Max(c);
}
