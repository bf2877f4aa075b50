ardour {
	["type"]    = "dsp",
	name        = "Vantrel LV2 Test DC",
	category    = "Utility",
	license     = "MIT",
	author      = "Vantrel",
	description = [[A constant level on every output: the signal that the session bounces into a region]]
}

function dsp_ioconfig () return { { audio_in = -1, audio_out = -1 } } end

function dsp_run (ins, outs, n_samples)
	for c = 1, #outs do
		local out = outs[c]:array ()
		for s = 1, n_samples do out[s] = 0.01 end
	end
end
