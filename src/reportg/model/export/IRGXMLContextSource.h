#pragma once
// A report object that takes a level in the XML export's element paths: its
// export flag and its relative context in force (explicit or its class's
// default). rgGetXMLContext walks them up to the form.
#include <QString>

class IRGXMLContextSource
{
public:
    virtual ~IRGXMLContextSource() = default;

    virtual bool XMLIsExported() const = 0;
    virtual QString XMLRelativeContextInForce() const = 0;
};
