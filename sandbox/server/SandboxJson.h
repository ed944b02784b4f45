#pragma once

#include <QByteArray>
#include <QVariant>

// Compact JSON of a reply body, byte for byte what
// QJsonDocument::fromVariant(body).toJson(QJsonDocument::Compact) gives, but
// written straight from the variant tree: maps, lists, texts, booleans,
// integers and nulls are written here, any other value through Qt's own
// conversion. A body that is neither a map nor a list gives nothing, as it
// does there.
QByteArray sandboxJson(const QVariant& body);
