#pragma once
// The framework's frame: a container placed on forms, 320 x 240 when made.
// It takes its form's colour in the framework look (see ApplyParentColor).
#include <QFrame>

class TKDFrame : public QFrame
{
    Q_OBJECT

public:
    explicit TKDFrame(QWidget *parent = nullptr);
    ~TKDFrame() override;
};
