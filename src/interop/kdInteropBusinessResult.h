#pragma once
// The business result a host command runs with: the business-rule
// violations its handler found. When it holds any, the host receives it as
// XML beside the command's answer:
//
//   <KorInterop Version="1">
//     <InfosInterop/>
//     <Data>
//       <InteropBusinessResult>
//         <aInteropBusinessViolationCollectionContainer>
//           <Items>
//             <InteropBusinessViolation>
//               <ViolationError>E1</ViolationError>
//               <Level>ibvError</Level>
//               <Message>x</Message>
//             </InteropBusinessViolation>
//             ...
#include "kdRemotable.h"

#include <memory>
#include <vector>

enum InteropBusinessViolationLevel { ibvWarning, ibvError };

class InteropBusinessViolation : public TKdRemotable
{
    DECLARE_CLASS(InteropBusinessViolation, TKdRemotable)
public:
    static void PublishProperties(TPropertyPublisher<InteropBusinessViolation> &p);

    QString ViolationError;
    InteropBusinessViolationLevel Level = ibvWarning;
    QString Message;
};

class InteropBusinessViolationCollectionContainer : public TKdRemotable
{
    DECLARE_CLASS(InteropBusinessViolationCollectionContainer, TKdRemotable)
public:
    static void PublishProperties(TPropertyPublisher<InteropBusinessViolationCollectionContainer> &p);

    // The container owns its violations.
    std::vector<std::unique_ptr<InteropBusinessViolation>> Items;

    // Frees every violation.
    void Clear() override { Items.clear(); }
    bool AppendArrayElement(const QString &property, TKdRemotable *element) override;
};

class InteropBusinessResult : public TKdRemotable
{
    DECLARE_CLASS(InteropBusinessResult, TKdRemotable)
public:
    static void PublishProperties(TPropertyPublisher<InteropBusinessResult> &p);

    InteropBusinessResult();
    ~InteropBusinessResult() override;

    InteropBusinessViolationCollectionContainer *Container() const { return m_container.get(); }
    // Takes container over and frees the one held; null puts an empty one.
    void SetContainer(InteropBusinessViolationCollectionContainer *container);
    bool HasViolations() const { return !m_container->Items.empty(); }
    // Appends a violation.
    void AddViolation(const QString &violationError, InteropBusinessViolationLevel level, const QString &message);

private:
    std::unique_ptr<InteropBusinessViolationCollectionContainer> m_container;
};

// The result as the host reads it (above), indented; the declaration names
// UTF-8 although the text crosses to the host in CP1252.
QString WriteBusinessResultXml(const InteropBusinessResult &result);

// Registers the three classes above as remotable under "KorInterop" (the
// library does it when it is loaded).
void RegisterBusinessResultClasses();
