// engine/MathTypes.h — every math value type in one include: Mathf, Vector2, Vector3, Quaternion, Color.
#pragma once

#include "engine/Color.h"
#include "engine/Mathf.h"
#include "engine/Quaternion.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
