// Registers the content types of the services: the analytics, advert and notification
// components and their settings assets.
#pragma once

namespace pp {
void RegisterServicesTypes();
}
