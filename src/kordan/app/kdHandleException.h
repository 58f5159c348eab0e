#pragma once
// Called inside a catch block of a control's event handler, where no
// exception may go on into Qt: hands the exception being caught to the
// application object, or to the platform's handler when there is none.
class QObject;

void kdHandleException(QObject *sender);
