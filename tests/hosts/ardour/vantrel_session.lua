-- Builds an Ardour session that plays a quiet constant level through one
-- Vantrel plug-in at a fixed tempo, and saves it for ardour7-export.
-- Run by ardour_render_test.sh; everything it needs comes from the environment:
--   VANTREL_SESSION_DIR, VANTREL_SESSION_NAME  where the session goes
--   VANTREL_PLUGIN                             the plug-in's name as Ardour lists it, or its LV2 URI
--   VANTREL_PLUGIN_TYPE                        LXVST or LV2 (an ARDOUR.PluginType)
--   VANTREL_CHANNELS                           1 or 2: the track's inputs
--   VANTREL_BPM, VANTREL_RATE                  tempo of the session, sample rate
--   VANTREL_RANGE_START, VANTREL_RANGE_END     export range, in samples
--   VANTREL_PARAMS                             "index=value,..." set on the plug-in as a user would
local function env (name)
	local v = os.getenv (name)
	assert (v, name .. " is not set")
	return v
end
local function fail (text)
	io.stderr:write ("vantrel_session.lua: " .. text .. "\n")
	os.exit (1)
end

AudioEngine:set_backend ("None (Dummy)", "", "")
local rate = math.tointeger (tonumber (env ("VANTREL_RATE")))
local range_start = math.tointeger (tonumber (env ("VANTREL_RANGE_START")))
local range_end = math.tointeger (tonumber (env ("VANTREL_RANGE_END")))
local channels = math.tointeger (tonumber (env ("VANTREL_CHANNELS")))
if not create_session (env ("VANTREL_SESSION_DIR"), env ("VANTREL_SESSION_NAME"), rate) then
	fail ("no session")
end

local bpm = tonumber (env ("VANTREL_BPM"))
local tm = Temporal.TempoMap.fetch_writable ()
-- A constant tempo: the same beats per minute at the start and the end, in quarter notes.
tm:set_tempo (Temporal.Tempo (bpm, bpm, 4), Temporal.timepos_t (0))
Temporal.TempoMap.update (tm)

local track = Session:new_audio_track (channels, 2, nil, 1, "vantrel", ARDOUR.PresentationInfo.max_order,
	ARDOUR.TrackMode.Normal, true):front ()

-- The signal: the DC generator's output bounced into a region that the track
-- plays from disk. It runs a second past the export range: Ardour fades a
-- region's last 64 samples out, which would read as a step.
local dc = ARDOUR.LuaAPI.new_luaproc (Session, "Vantrel Test DC")
if dc:isnil () then fail ("the Lua DC generator is not in Ardour's script path") end
track:add_processor_by_index (dc, 0, nil, true)
local region = track:bounce_range (0, range_end + rate, ARDOUR.InterThreadInfo (), dc, true, "dc")
if region:isnil () then fail ("bouncing the DC level failed") end
track:remove_processor (dc, nil, true)
-- Ardour quirk: a region added to a playlist sets the session range (which
-- ardour7-export renders) only inside an undo operation of a known name.
Session:begin_reversible_command ("insert region")
track:playlist ():add_region (region, Temporal.timepos_t (0), 1, false)
Session:commit_reversible_command (nil)
local range = Session:locations ():session_range_location ()
if not range then fail ("no session range after adding the region") end
range:set_start (Temporal.timepos_t (range_start), false, false, 1)
range:set_end (Temporal.timepos_t (range_end), false, false, 1)

local plugin_type = ARDOUR.PluginType[env ("VANTREL_PLUGIN_TYPE")]
if not plugin_type then fail ("no plug-in type " .. env ("VANTREL_PLUGIN_TYPE")) end
local plugin = ARDOUR.LuaAPI.new_plugin (Session, env ("VANTREL_PLUGIN"), plugin_type, "")
if plugin:isnil () then fail ("Ardour does not list " .. env ("VANTREL_PLUGIN")) end
track:add_processor_by_index (plugin, 0, nil, true)
-- Parameters as a user sets them in the plug-in's generic controls. The
-- tempo goes to "auto" here: Ardour answers audioMasterTempoAt with 0 while
-- the plug-in is being built, so it starts on its own 120 bpm.
for index, value in string.gmatch (env ("VANTREL_PARAMS"), "(%d+)=([-%d.e]+)") do
	if not ARDOUR.LuaAPI.set_processor_param (plugin, tonumber (index), tonumber (value)) then
		fail ("parameter " .. index .. " not set")
	end
end
for index, value in string.gmatch (env ("VANTREL_PARAMS"), "(%d+)=([-%d.e]+)") do
	local now = ARDOUR.LuaAPI.get_processor_param (plugin, tonumber (index))
	io.stderr:write (string.format ("parameter %d = %g (asked %s)\n", index, now, value))
end

Session:save_state ("", false, false, false, false, false)
close_session ()
quit ()
