/*
 * Registers four handlers in the action table that store and hand back the player's and the
 * account's settings. The save and the get of each kind work on the same field of the session's
 * FakeSocialState, so a get answers whatever the saves before it left there. Player settings are
 * replaced whole, while account settings are merged into those already held. No handler has a
 * refusal path.
 */
#include "plugin/fakegame/FakeSocialActionTable.h"
#include "plugin/fakegame/FakeSocialActions.h"
#include "protocol/social/Social.msg.h"

namespace Ruvadi::Plugin::FakeGame
{
namespace
{

namespace P = Corvane::Platform::Internal::Protos;
using Action = FakeSocialActionTable::Action;

} // namespace

// Settings: read back as saved; an account change set overwrites the values it carries.
void AddSettingsActions(FakeSocialActionTable& table)
{
    table.Add<P::SavePlayerSettingsProto, P::SavePlayerSettingsOutProto>(
        Action::SAVE_PLAYER_SETTINGS,
        [](FakeSocialState& s, const P::SavePlayerSettingsProto& in, P::SavePlayerSettingsOutProto& out)
        {
            // A request without settings changes nothing and still succeeds. One with settings
            // replaces the whole message, so a value it leaves out is not kept from before.
            if (in.Settings.HasValue())
                s.PlayerSettings = *in.Settings;
            out.Result = P::SavePlayerSettingsOutProto::Types::Result::SUCCESS;
        });
    table.Add<P::GetPlayerSettingsProto, P::GetPlayerSettingsOutProto>(
        Action::GET_PLAYER_SETTINGS,
        [](FakeSocialState& s, const P::GetPlayerSettingsProto&, P::GetPlayerSettingsOutProto& out)
        {
            out.Result = P::GetPlayerSettingsOutProto::Types::Result::SUCCESS;
            out.Settings = s.PlayerSettings;
        });
    table.Add<P::SetAccountSettingsProto, P::SetAccountSettingsOutProto>(
        Action::SET_ACCOUNT_SETTINGS,
        [](FakeSocialState& s, const P::SetAccountSettingsProto& in, P::SetAccountSettingsOutProto& out)
        {
            // Merged, not assigned: a change set with one setting in it must not reset the others.
            if (in.Settings.HasValue())
                s.AccountSettings.MergeFrom(*in.Settings);
            out.Result = P::SetAccountSettingsOutProto::Types::Result::SUCCESS;
        });
    table.Add<P::GetAccountSettingsProto, P::GetAccountSettingsOutProto>(
        Action::GET_ACCOUNT_SETTINGS,
        [](FakeSocialState& s, const P::GetAccountSettingsProto&, P::GetAccountSettingsOutProto& out)
        {
            out.Result = P::GetAccountSettingsOutProto::Types::Result::SUCCESS;
            out.Settings = s.AccountSettings;
        });
}

} // namespace Ruvadi::Plugin::FakeGame
