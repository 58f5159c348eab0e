#pragma once
// Fitting a caption or value field beside the other fields of its group:
// the field gives up width from the right until it meets none of them.
#include <QList>
#include <QRect>

class RTFieldFitting
{
public:
    // field: the rectangle to fit; others: the group's other fields in
    // order; valueField: a value field is dropped where a caption keeps 1
    // pixel.
    static RTFieldFitting fit(const QRect &field, const QList<QRect> &others, bool valueField);

    // The field is to be removed (a removed caption takes the group's value
    // field with it).
    bool removed = false;
    // The field met another one: it loses its auto-size.
    bool shrunk = false;
    // The width to give the field when it stays.
    int width = 0;
};
