#include "kdFrame.h"

TKDFrame::TKDFrame(QWidget *parent) : QFrame(parent)
{
    resize(320, 240);
}

TKDFrame::~TKDFrame() = default;
