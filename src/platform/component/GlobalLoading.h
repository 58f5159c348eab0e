#pragma once
// Brackets the reading of several streams into the same components (a class
// and each of its ancestors has its own stream): while a bracket is open, a
// reader leaves the components it read in the loading state and hands them to
// the bracket instead of calling Loaded, so that Loaded runs once, after the
// last stream, when Notify is called. Brackets nest; the innermost collects.
// Main thread only, like the class registry.
#include <QList>

class TComponent;

class TGlobalLoading
{
public:
    TGlobalLoading();
    // Without Notify (a read failed), the components collected leave the
    // loading state without Loaded.
    ~TGlobalLoading();
    TGlobalLoading(const TGlobalLoading &) = delete;
    TGlobalLoading &operator=(const TGlobalLoading &) = delete;

    // Loaded on every component collected, in the order they were first read.
    void Notify();

    // For readers: true while a bracket is open; collect adds the components
    // of a finished read to the innermost one, each once.
    static bool isOpen();
    static void collect(const QList<TComponent *> &components);

private:
    QList<TComponent *> m_loaded;
    TGlobalLoading *m_outer;
};
