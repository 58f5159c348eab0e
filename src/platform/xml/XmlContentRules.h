#pragma once
// What XML lets a document hold, checked before a node is made, so that
// every document written can be read back: names (libxml2's rule, a prefix
// allowed), the characters of XML 1.0, comments without "--", instructions
// without "?>". Each check raises EXMLDocError naming what it refused.
#include <QString>

namespace XmlContentRules {

void requireName(const QString &name);
void requireCharacters(const QString &text);
void requireCommentText(const QString &text);
void requireInstruction(const QString &target, const QString &data);

} // namespace XmlContentRules
