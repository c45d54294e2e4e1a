// data/StructManager.h — an empty class, kept so the shared vocabulary is complete.
#pragma once

class StructManager {};
