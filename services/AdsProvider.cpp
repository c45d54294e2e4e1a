/*
 * Defines the four named sizes through the description-only constructor, leaving both dimensions
 * zero.
 */
#include "services/AdsProvider.h"

const AdsBannerSize AdsBannerSize::BANNER("BANNER");
const AdsBannerSize AdsBannerSize::LARGE("LARGE");
const AdsBannerSize AdsBannerSize::RECTANGLE("RECTANGLE");
const AdsBannerSize AdsBannerSize::SMART("SMART");
