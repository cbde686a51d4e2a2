#pragma once

#include "plan/KovaClass.h"
#include "plan/PlanSession.h"

#include <QObject>
#include <functional>

// The plan session that a window holds as its child.
inline TPlanSession& sessionOf(const QObject& window)
{
    return *window.findChild<TPlanSession*>();
}

// Changes the session's plan as though it had come so from its file: unmodified, with the file
// name it had. A window shows the change from the next step it shows.
inline void loadIntoPlan(TPlanSession& session, const std::function<void(TKova&)>& change)
{
    TKova plan = session.Plan();
    change(plan);
    session.restore(plan, session.FileName());
}
