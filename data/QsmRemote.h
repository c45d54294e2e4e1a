// data/QsmRemote.h — where the catalog comes from; stored as JSON under "QsmConfig".
#pragma once

#include <string>

#include "engine/JsonRecord.h"

struct QsmRemote {
    // Default catalog address. The host is a reserved name that never resolves, so until remote
    // configuration supplies a real address the catalog download fails fast and the built-in
    // catalog is used.
    static constexpr const char* DefaultLink = "https://storage.gatebeat.invalid/Tindralux/config/dataConfig_qsm.csv";

    bool EnableQsm = false;  // songs served through the content SDK; the catalog reader takes every row
    std::string Link = DefaultLink;
};
GB_JSON_RECORD(QsmRemote, EnableQsm, Link)
