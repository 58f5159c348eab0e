#pragma once
// A "Documentation complémentaire" link: a label that opens the
// documentation page when clicked, with the hand cursor while the mouse is
// over it.
#include <QLabel>

#include <functional>

class TLienDocumentation : public QLabel
{
    Q_OBJECT

public:
    TLienDocumentation(const QString &Nom, QWidget *parent);

    std::function<void()> OnClick;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
};
