#pragma once

#include <QString>
#include <QStringList>

#include "core/net/BaseAPI.h"

struct ApiEndpoint;

// Which of the server's endpoints only read (lists, details, queries) and may
// be sent again when the kept-alive connection they went out on turns out
// closed, and which act (take money, a chance or a prize, change an account,
// send a code, count a share) and go out at most once. Every endpoint of the
// settings file (config/server.ini) and every plain one is in exactly one of
// the two lists, named "area/entry" as the settings file groups them; an
// endpoint in neither goes out once.
namespace EndpointDelivery {

const QStringList& reads();
const QStringList& writes();

Delivery of(const QString& area, const QString& name);
Delivery of(const ApiEndpoint& endpoint);

}  // namespace EndpointDelivery
