/*
 * Plays the alarm sound if a SoundsManager exists, then sends the location to each AIController
 * that the world search returns.
 */
#include "game/opponents/AlarmManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/gameplay/SoundsManager.h"
#include "game/opponents/AIController.h"

void AlarmManager::TriggerAlarm(engine::Vector3 location) {
  engine::Log::Info("ALARMMMMMMM!");
  if (SoundsManager* sounds = SoundsManager::instance.Get()) sounds->PlaySound(sounds->alarmSound);
  for (AIController* guard : world().FindObjectsOfType<AIController>()) guard->OnAlarmTriggered(location);
}
