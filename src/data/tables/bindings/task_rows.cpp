/*
 * Binds the task, achievement, activity and mail row classes into the registry passed in; a second
 * call on that registry would add every class again.
 */
#include "data/tables/bindings/row_binding.h"
#include "data/tables/rows/task_tables.h"

void TableBinding::RegisterTaskTables(Engine::TypeRegistry& types)
{
    SKYVAULT_BIND_ROW(Achievement, SKYVAULT_ACHIEVEMENT_COLUMNS)
    SKYVAULT_BIND_ROW(AchievementTab, SKYVAULT_ACHIEVEMENT_TAB_COLUMNS)
    SKYVAULT_BIND_ROW(ActivityNotice, SKYVAULT_ACTIVITY_NOTICE_COLUMNS)
    SKYVAULT_BIND_ROW(Mail, SKYVAULT_MAIL_COLUMNS)
    SKYVAULT_BIND_ROW(Task, SKYVAULT_TASK_COLUMNS)
    SKYVAULT_BIND_ROW(TaskLiveness, SKYVAULT_TASK_LIVENESS_COLUMNS)
}
