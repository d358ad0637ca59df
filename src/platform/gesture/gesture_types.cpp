/*
 * Ties the field names used in content to the members that hold them, from a pattern's points up
 * to the drawing area's settings.
 */
#include "platform/gesture/gesture_types.h"

#include "engine/type_registry.h"
#include "platform/gesture/drawing_area.h"
#include "platform/gesture/gesture_pattern.h"
#include "platform/gesture/gesture_recognizer.h"

namespace pp {

void RegisterGestureTypes() {
    TypeRegistry& reg = TypeRegistry::Get();
    reg.Record<GestureLine>("GestureLine")
        .Field("points", &GestureLine::points)
        .Field("closed", &GestureLine::closed);
    reg.Record<GesturePattern>("GesturePattern")
        .Field("id", &GesturePattern::id)
        .Field("lines", &GesturePattern::lines);
    // Reading `patterns` assigns the whole list through its codec, which raises the revision, so
    // the next recognition prepares them again; the prepared forms are derived and stay
    // unregistered.
    reg.Component<GestureRecognizer>("GestureRecognizer")
        .Field("patterns", &GestureRecognizer::patterns);
    reg.Component<DrawingArea>("DrawingArea")
        .Field("recognizer", &DrawingArea::recognizer)
        .Field("scoreToAccept", &DrawingArea::scoreToAccept)
        .Field("multiStrokeDelay", &DrawingArea::multiStrokeDelay);
}

}  // namespace pp
